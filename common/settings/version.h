// The one version of the suite. modbase refuses hosts, and the loader skips
// plug-ins, whose file version differs from its own in the low double word
// (the third and fourth parts), so every deliverable takes its numbers from
// here. Project files record the low double word of the product version as
// their build: (year << 16) | (month * 100 + day) of the release.
#pragma once

#define TSL_VERSION_MAJOR 5
#define TSL_VERSION_MINOR 2
#define TSL_VERSION_BUILD 2026
#define TSL_VERSION_REVISION 1212

#define TSL_STRINGIFY_(x) #x
#define TSL_STRINGIFY(x) TSL_STRINGIFY_(x)
#define TSL_VERSION_TEXT           \
  TSL_STRINGIFY(TSL_VERSION_MAJOR) \
  "." TSL_STRINGIFY(TSL_VERSION_MINOR) "." TSL_STRINGIFY(TSL_VERSION_BUILD) "." TSL_STRINGIFY(TSL_VERSION_REVISION)

#define TSL_PRODUCT_NAME "Tessaline"
#define TSL_COMPANY_NAME "Hollenbrake"
#define TSL_COPYRIGHT "Copyright (C) 2026 Hollenbrake"

// Low double word of the file and product versions, as the version
// resource reports them.
#define TSL_VERSION_LOW_DWORD ((TSL_VERSION_BUILD << 16) | TSL_VERSION_REVISION)
