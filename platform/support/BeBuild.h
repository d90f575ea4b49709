// Markers for what a shared library exports: the kit's public classes and functions carry
// _EXPORT, and an add-on marks its entry points the same way.
#pragma once

#define _EXPORT __attribute__((visibility("default")))
#define _IMPORT __attribute__((visibility("default")))
#define _PACKED __attribute__((packed))
