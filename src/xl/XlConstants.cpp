#include "xl/XlConstants.h"
