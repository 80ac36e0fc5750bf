// Not formatted: the check names this file.
#pragma once

inline int   Thrice( int value ){
    return 3*value;
}
