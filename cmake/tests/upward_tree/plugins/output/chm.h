#pragma once
#include "host/build_driver.h"
#include "local.h"
