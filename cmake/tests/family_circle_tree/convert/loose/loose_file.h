// In a folder that is no family.
#pragma once
