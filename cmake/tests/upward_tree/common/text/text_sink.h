#pragma once
#include "interfaces/modbase.h"
#include "host/build_driver/build_driver.h"
