// A form class's published members, by name: the fields and handlers its form description may bind.
#pragma once

#include "forms/form_reader.h"

#include <functional>
#include <string_view>
#include <vector>

template <class Form>
struct PublishedMembers {
    struct Field {
        std::string_view name;
        std::function<bool(Form&, TComponent&)> assign;  // false when the component is of another class
    };
    struct Handler {
        std::string_view name;
        void (Form::*method)(TObject* sender);
    };

    std::string_view class_name;
    std::vector<Field> fields;
    std::vector<Handler> handlers;
};

// Each form's unit defines this for its class.
template <class Form>
const PublishedMembers<Form>& Published();

// Builds a Field whose assign checks the component's class at run time, so one list can hold
// members of different component types.
template <class Form, class Component>
typename PublishedMembers<Form>::Field PublishedField(std::string_view name, Component* Form::*member)
{
    return {name, [member](Form& form, TComponent& component) {
                auto* typed = dynamic_cast<Component*>(&component);
                // A component of another class sets the member to null rather than leaving its old
                // value.
                form.*member = typed;
                return typed != nullptr;
            }};
}

// Ties the class's table to one form object. The bindings and the handlers they return refer to
// the form without owning it, so it must outlive them.
template <class Form>
FormBindings BindingsOf(Form& form)
{
    const PublishedMembers<Form>& published = Published<Form>();
    return {
        published.class_name,
        [&form, &published](std::string_view name, TComponent& component) {
            // The first entry with the name decides, even when its assign returns false.
            for (const auto& field : published.fields)
                if (field.name == name)
                    return field.assign(form, component);
            return false;
        },
        [&form, &published](std::string_view name) -> TNotifyEvent {
            // The returned handler copies the method pointer, so it needs the form but not the
            // table.
            for (const auto& handler : published.handlers)
                if (handler.name == name)
                    return [&form, method = handler.method](TObject* sender) { (form.*method)(sender); };
            return {};
        },
    };
}
