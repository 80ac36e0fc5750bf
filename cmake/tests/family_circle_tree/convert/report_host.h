// Directly in convert/: below every family.
#pragma once
