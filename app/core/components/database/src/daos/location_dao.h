#pragma once
#include "core/components/database/src/daos/tenant_dao.h"
