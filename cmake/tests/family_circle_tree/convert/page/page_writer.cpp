#include "convert/page/page_writer.h"
