#include "framework/Types.h"
