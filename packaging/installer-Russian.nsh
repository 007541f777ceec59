; The installer's and the uninstaller's own texts in Russian (see installer-English.nsh), beside the Modern
; UI's and MultiUser's, which NSIS's Russian language file gives.

LangString ^CompletedSubCaption ${LANG_RUSSIAN} ": прервана"
LangString ^UnCompletedSubCaption ${LANG_RUSSIAN} ": прервано"

LangString ALL_USERS_NOT_POSSIBLE ${LANG_RUSSIAN} "У вашей учетной записи недостаточно прав, чтобы установить $(^Name) для всех пользователей этого компьютера."
LangString UNINSTALL_SHORTCUT ${LANG_RUSSIAN} "Удалить"
LangString PROGRAM_RUNNING ${LANG_RUSSIAN} "Программа $(^Name) запущена. Закройте ее и повторите попытку; пока ничего не изменено."
LangString FILE_OPEN ${LANG_RUSSIAN} "Файл $7 открыт в другой программе, поэтому установленную программу $(^Name) нельзя изменить. Закройте его и повторите попытку; пока ничего не изменено."
LangString FILE_OPEN_ABORTED ${LANG_RUSSIAN} "Файл $7 открыт в другой программе."
LangString RIGHTS_NOT_GIVEN ${LANG_RUSSIAN} "Для установки для всех пользователей нужны права администратора, а они не были предоставлены."
LangString FOLDER_NOT_LAST ${LANG_RUSSIAN} "Параметр /D=ПАПКА должен быть последним, а после него указано '$2'."
LangString DOWNGRADE ${LANG_RUSSIAN} "Установлена программа $(^Name) версии $0, более новой, чем ${VERSION}. Заменить ее версией ${VERSION}?"
LangString REMOVING ${LANG_RUSSIAN} "Удаление установленной программы из папки $1"
LangString NOT_STARTED ${LANG_RUSSIAN} "программа удаления не запустилась"
LangString NOT_REMOVED ${LANG_RUSSIAN} "Не удалось удалить программу $(^Name) из папки $1 (результат: $2), поэтому ничего не установлено."
LangString NOT_REMOVED_ABORTED ${LANG_RUSSIAN} "Не удалось удалить установленную программу из папки $1."
LangString ONLY_ADMINISTRATOR ${LANG_RUSSIAN} "Программа $(^Name) установлена для всех пользователей: удалить ее может только администратор."
LangString FILE_NOT_REMOVED ${LANG_RUSSIAN} "Не удалось удалить файл $R9; программа $(^Name) остается установленной, и ее можно удалить еще раз."
LangString FILE_NOT_REMOVED_ABORTED ${LANG_RUSSIAN} "Не удалось удалить файл $R9."
LangString FILES_NOT_REMOVED ${LANG_RUSSIAN} "Не удалось удалить некоторые файлы в папке $INSTDIR; программа $(^Name) остается в списке установленных, и ее можно удалить еще раз."
LangString FILES_NOT_REMOVED_ABORTED ${LANG_RUSSIAN} "Не удалось удалить некоторые файлы в папке $INSTDIR."
LangString UNINSTALLED ${LANG_RUSSIAN} "Программа $(^NameDA) удалена из вашего компьютера.$\r$\n$\r$\nНажмите кнопку $\"Готово$\" для выхода из программы удаления."
