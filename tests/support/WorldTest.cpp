#include "tests/support/WorldTest.h"
