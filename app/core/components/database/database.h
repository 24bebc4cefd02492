#pragma once

// The local database: connection, tables and data-access objects.
#include "core/components/database/src/connection/app_database.h"
#include "core/components/database/src/daos/catalog_dao.h"
#include "core/components/database/src/daos/item_search_index.h"
#include "core/components/database/src/daos/orders_dao.h"
#include "core/components/database/src/daos/session_dao.h"
#include "core/components/database/src/daos/sync_dao.h"
#include "core/components/database/src/daos/tenant_dao.h"
#include "core/components/database/src/migrations/error_tracking_reporter.h"
#include "core/components/database/src/migrations/migration_manager.h"
#include "core/components/database/src/tables/all_tables.h"
