// The edit-field interface lives with the other platform interfaces.
#pragma once

#include "runtime/EditField.h"
