/*
 * Follows the credentials form from typing to closing. The two fields decide whether the button is
 * enabled, submit() sends the parsed input through the bloc to a recording repository, and the
 * state that comes back either puts up a banner or fires the callbacks. One form and one bloc
 * serve both attempts, so the second also proves that an earlier error is cleared.
 */
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "features/admin/view/admin_credentials_modal.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::admin;
using namespace tavrin::authenticate;
using namespace tavrin::session::testing;
using tavrin::testing::settle;

namespace {
// Keeps the parameters of each login in order before it answers, so a test can see what the form
// really sent. It refuses by default; assigning an entity to next makes later logins succeed.
class CapturingAdmin final : public AdminAccessRepository {
public:
    std::vector<LoginParams> seen;
    Result<UserEntity> next = fail(Failure::fromException(
        RestClientException::client(L10nText{QStringLiteral("Don't have this tenant"), QStringLiteral("لاتوجد لديك هذه الشركة")}, {})));
    QCoro::Task<Result<UserEntity>> adminLogin(LoginParams p) override
    {
        seen.push_back(p);
        co_return Result<UserEntity>(next);
    }
};
} // namespace

TEST(AdminCredentialsModal, SubmitsDetectedIdentifierShowsFailureAndClosesOnSuccess)
{
    auto repo = std::make_shared<FakeSessionRepository>();
    repo->stored = snapshot(DeviceMode::store, tenant(QStringLiteral("acme")), session::testing::location(1));
    auto tokens = std::make_shared<FakeTokenLink>();
    tokens->yieldOnHydrate = false;
    auto session = std::make_shared<AppSessionBloc>(repo, tokens);
    auto admin = std::make_shared<CapturingAdmin>();
    auto bloc = std::make_shared<AdminSessionBloc>(std::make_shared<AdminUseCase>(admin), session);
    // Counters instead of flags, so a callback fired twice would show as 2. They are declared
    // before the form, whose callbacks refer to them, and so outlive it.
    int closed = 0, succeeded = 0;
    AdminCredentialsModalContent form(bloc, [&] { ++closed; }, [&] { ++succeeded; });

    EXPECT_FALSE(form.submitButton()->isEnabled());
    form.identifier().setText(QStringLiteral(" 0501234567 "));
    // An identifier alone is not enough; the button waits for both fields.
    EXPECT_FALSE(form.submitButton()->isEnabled());
    form.password().setText(QStringLiteral("pw"));
    EXPECT_TRUE(form.submitButton()->isEnabled());

    form.submit();
    settle();
    ASSERT_EQ(admin->seen.size(), 1u);
    EXPECT_EQ(admin->seen[0].identifier, QStringLiteral("0501234567"));
    EXPECT_EQ(admin->seen[0].identifierType, IdentifierType::phone); // sent as "phone_number", not under "email"
    ASSERT_NE(form.errorBanner(), nullptr);
    EXPECT_EQ(form.errorBanner()->property("message").toString(), QStringLiteral("Don't have this tenant"));
    // A refusal leaves the form open for another try.
    EXPECT_EQ(closed, 0);

    UserEntity u;
    u.token = QStringLiteral("pat-1");
    admin->next = u;
    // Submitted again without retyping, so the form must have kept its input after the failure.
    form.submit();
    settle();
    EXPECT_TRUE(bloc->state().isActive());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(form.errorBanner(), nullptr);
}
