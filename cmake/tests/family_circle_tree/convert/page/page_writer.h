// Includes downward: allowed.
#pragma once

#include "convert/reader/tag_reader.h"
