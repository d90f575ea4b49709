// Run-time class questions in the platform's macro form.
#pragma once

#include <typeinfo>

// The object as a `class*`, or null when it is not one.
#define cast_as(object, class) (dynamic_cast<class*>(object))
// Whether the object is a `class` or derives from it.
#define is_kind_of(object, class) (dynamic_cast<const class*>(object) != nullptr)
// Whether the object is exactly a `class`.
#define is_instance_of(object, class) (typeid(*(object)) == typeid(class))
// The object's class name as the compiler gives it.
#define class_name(object) (typeid(*(object)).name())
