#pragma once

#include "core/failures/failure.h"
#include "core/routing/app_route.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <any>
#include <functional>
#include <optional>
#include <variant>

namespace tavrin::palette {

struct SearchVerificationFound {
    std::any entity;
};
struct SearchVerificationNotFound {};
struct SearchVerificationError {
    std::optional<Failure> failure;
};
using SearchVerification = std::variant<SearchVerificationFound, SearchVerificationNotFound, SearchVerificationError>;

// The navigation a command may perform, as the dialog that runs it provides it.
struct SearchNavigation {
    std::function<void(AppRoute, std::any)> go; // replaces the stack; an empty argument is none
    std::function<void(AppRoute)> push;
    std::function<void()> openSupportChat;
    std::function<void()> openCreateTicket; // the ticket sheet on its create form
};

using SearchAction = std::function<void(const SearchNavigation&, const QString& text, const std::any& entity)>;
using SearchVerifier = std::function<QCoro::Task<SearchVerification>(QString text)>;

struct SearchCommand {
    bool isQuickAction = false;
    QString id;
    QString groupId;
    QString groupLabel;
    QString title;
    QString subtitle;
    QString hint;
    SearchAction action;
    SearchVerifier verifier; // empty: the text is not checked

    friend bool operator==(const SearchCommand& a, const SearchCommand& b) { return a.id == b.id; }
};

using SearchCommands = QList<SearchCommand>;

} // namespace tavrin::palette
