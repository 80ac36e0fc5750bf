#pragma once
#include "common/text/text_sink.h"
#include "kit/kit_internal.h"
