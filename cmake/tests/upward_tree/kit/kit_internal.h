#pragma once
#include "host/build_driver/build_driver.h"
#include "plugins/output/chm.h"
