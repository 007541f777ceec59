; The installer's and the uninstaller's own texts in English, beside the Modern UI's and MultiUser's, which
; NSIS's English language file gives. Where a text names a file, a folder or a status, the register in it
; holds that when the text is shown.

; Once the files' page has ended, NSIS appends this to the window's title, after the page's own functions
; have run; the Modern UI's " " would leave a title that ends with a space. A completed installation or
; removal goes on to its last page, which sets its title; an aborted one stays there.
LangString ^CompletedSubCaption ${LANG_ENGLISH} ": Aborted"
LangString ^UnCompletedSubCaption ${LANG_ENGLISH} ": Aborted"

LangString ALL_USERS_NOT_POSSIBLE ${LANG_ENGLISH} "Your user account does not have sufficient privileges to install $(^Name) for all users of this computer."
LangString UNINSTALL_SHORTCUT ${LANG_ENGLISH} "Uninstall"
LangString PROGRAM_RUNNING ${LANG_ENGLISH} "$(^Name) is running. Close it, then choose Retry; nothing has been changed yet."
; $7: the file.
LangString FILE_OPEN ${LANG_ENGLISH} "$7 is open in another program, so $(^Name) cannot change its installation. Close it, then choose Retry; nothing has been changed yet."
LangString FILE_OPEN_ABORTED ${LANG_ENGLISH} "$7 is open in another program."
LangString RIGHTS_NOT_GIVEN ${LANG_ENGLISH} "An installation for everyone needs an administrator's rights, which were not given."
; $2: what followed /D=FOLDER.
LangString FOLDER_NOT_LAST ${LANG_ENGLISH} "/D=FOLDER must be the last option; after it came '$2'."
; $0: the version installed.
LangString DOWNGRADE ${LANG_ENGLISH} "$(^Name) $0 is installed, which is newer than ${VERSION}. Replace it with ${VERSION}?"
; $1: the installation's folder; $2: its uninstaller's exit status, or NOT_STARTED.
LangString REMOVING ${LANG_ENGLISH} "Removing the installation in $1"
LangString NOT_STARTED ${LANG_ENGLISH} "not started"
LangString NOT_REMOVED ${LANG_ENGLISH} "The installation of $(^Name) in $1 could not be removed (status $2), so nothing has been installed."
LangString NOT_REMOVED_ABORTED ${LANG_ENGLISH} "The installation in $1 could not be removed."
LangString ONLY_ADMINISTRATOR ${LANG_ENGLISH} "$(^Name) is installed for all users: only an administrator can remove it."
; $R9: the file.
LangString FILE_NOT_REMOVED ${LANG_ENGLISH} "$R9 could not be removed; $(^Name) stays installed, and can be removed again."
LangString FILE_NOT_REMOVED_ABORTED ${LANG_ENGLISH} "$R9 could not be removed."
LangString FILES_NOT_REMOVED ${LANG_ENGLISH} "Some files in $INSTDIR could not be removed; $(^Name) stays listed, and can be removed again."
LangString FILES_NOT_REMOVED_ABORTED ${LANG_ENGLISH} "Some files in $INSTDIR could not be removed."
; The uninstaller's Finish page, as NSIS's language file has it; its Russian one lacks a space.
LangString UNINSTALLED ${LANG_ENGLISH} "$(^NameDA) has been uninstalled from your computer.$\r$\n$\r$\nClick Finish to close Setup."
