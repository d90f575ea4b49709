// Locales: the header applications include for translation, with the catalog and the roster.
#pragma once

#include <Catalog.h>
#include <LocaleRoster.h>
