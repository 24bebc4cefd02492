#include "sync_test_support.h"
