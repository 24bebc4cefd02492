#pragma once

#include "features/authenticate/domain/entities/user_entity.h"

namespace tavrin::session {

// The snapshot is made of the sign-in feature's entities; the session core names them here once.
using authenticate::DepartmentEntity;
using authenticate::LocationEntity;
using authenticate::TenantEntity;
using authenticate::UserEntity;
using authenticate::UserInfo;

} // namespace tavrin::session
