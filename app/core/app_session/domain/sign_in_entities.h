#pragma once

#include "core/app_session/domain/sign_in/user_entity.h"

namespace tavrin::session {

// The snapshot is made of the sign-in feature's entities; the session core names them here once.
using authenticate::DepartmentEntity;
using authenticate::LocationEntity;
using authenticate::TenantEntity;
using authenticate::UserEntity;
using authenticate::UserInfo;

} // namespace tavrin::session
