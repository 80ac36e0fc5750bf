// Where the walk's pages go: onto the disk, or (kCounted) through the
// whole reflow into a count of their bytes, which measures the converter's
// own work apart from the file system's.
#pragma once

enum class PageTarget { kDisk,
                        kCounted };
