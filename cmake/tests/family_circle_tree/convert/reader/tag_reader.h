// Reaches up into the page family: the circle the check refuses.
#pragma once

#include "convert/page/page_writer.h"
#include "convert/report_host.h"
