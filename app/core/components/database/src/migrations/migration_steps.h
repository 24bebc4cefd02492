#pragma once

#include "core/components/database/src/migrations/migration_manager.h"

namespace tavrin::db::migration {

void migrateToV2(MigrationContext& c);
void migrateToV3(MigrationContext& c);
void migrateToV4(MigrationContext& c);
void migrateToV5(MigrationContext& c);
void clearStateExceptPosOrders(MigrationContext& c);
void migrateToV7(MigrationContext& c);
void migrateToV8(MigrationContext& c);
void migrateToV9(MigrationContext& c);
void migrateToV10(MigrationContext& c);
void migrateToV11(MigrationContext& c);
void migrateToV12(MigrationContext& c);
void migrateToV16(MigrationContext& c);
void migrateToV19(MigrationContext& c);
void migrateToV20(MigrationContext& c);
void migrateToV21(MigrationContext& c);
void migrateToV22(MigrationContext& c);
void migrateToV23(MigrationContext& c);
void migrateToV25(MigrationContext& c);
void v26TenantDepartments(MigrationContext& c);
void v27DropCanChangeLocation(MigrationContext& c);
void v28DropCanSetLocation(MigrationContext& c);
void v29TenantAccessProfile(MigrationContext& c);

// The tenant and user layouts of versions 4 to 18, which step 4 creates so that its copies
// (which name columns of that time) can run.
extern const QString kTenantV4Layout;
extern const QString kUserV4Layout;

} // namespace tavrin::db::migration
