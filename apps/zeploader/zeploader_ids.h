// Resource ids of zep.
#pragma once

#define IDI_ZEP 101
#define IDB_ZEP_SPLASH 102
