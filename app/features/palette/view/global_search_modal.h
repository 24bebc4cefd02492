#pragma once

#include "features/palette/view/state/global_search_bloc.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QVBoxLayout;

namespace tavrin::ui {
class AppSearchBar;
class ModalRoute;
} // namespace tavrin::ui

namespace tavrin::palette {

// What the palette dialog takes from the app: its one container, the commands the session
// admits in the active language, and the navigation a chosen command runs with.
struct PaletteEnv {
    std::shared_ptr<GlobalSearchBloc> bloc;
    std::function<SearchCommands()> commands;
    std::function<SearchNavigation()> navigation;
    // Calls `changed` whenever what `commands` answers may have changed (the session's grants),
    // for as long as `receiver` lives; none when the commands never change while shown.
    std::function<void(QObject* receiver, std::function<void()> changed)> followCommands;
};

// The accent of a command group; none for a group drawn in the theme's primary colour.
[[nodiscard]] std::optional<QColor> groupColor(const QString& groupId);
// The toast of a failed check: not found names the trimmed text, else the failure's own message
// in `languageCode`, else the generic one.
[[nodiscard]] QString failureMessage(const SubmitFailure& failure, const QString& input, const QString& languageCode);
// The dialog's width in a window of `windowWidth`.
[[nodiscard]] int paletteWidth(int windowWidth);

class PaletteInputView;

// The palette's content: the filterable command list, or the text of one chosen command.
class GlobalSearchDialog : public QWidget {
    Q_OBJECT
public:
    GlobalSearchDialog(PaletteEnv env, QWidget* parent = nullptr);

    [[nodiscard]] GlobalSearchBloc& bloc() const { return *m_env.bloc; }
    // The list step's filter field, or the input step's text field.
    [[nodiscard]] QLineEdit* filterField() const;
    [[nodiscard]] QLineEdit* inputField() const;
    // The command rows in order; a row's "focused" property tells the focused one.
    [[nodiscard]] QList<QWidget*> rows() const;
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }
    [[nodiscard]] QWidget* progressLine() const;
    // The bottom bar's chips by label ("Jump", "Commands").
    [[nodiscard]] QWidget* hintChip(const QString& label) const;
    void jump();
    void close();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void onState(const GlobalSearchState& previous, const GlobalSearchState& next);
    void showList();
    void showInput(const CommandInputStep& step);
    void rebuildRows(const CommandListStep& step);
    void select(const SearchCommand& command);
    void submit();
    void fadeIn(QWidget* view);
    QWidget* bottomBar(bool withCommands);
    void refitSoon();

    PaletteEnv m_env;
    GlobalSearchState m_last;
    QString m_checked; // the input of the check under way or last ended
    QVBoxLayout* m_column = nullptr;
    QPointer<QWidget> m_view;
    // The list step.
    QPointer<ui::AppSearchBar> m_filter;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_rowsHost;
    QPointer<QLabel> m_empty;
    // The input step.
    QPointer<PaletteInputView> m_input;
};

// Opens the palette over `context`'s window, its container reset to the session's commands.
class GlobalSearchModal {
public:
    static ui::ModalRoute* show(QWidget* context, const PaletteEnv& env);
    // The palette open over `window`, if any.
    [[nodiscard]] static GlobalSearchDialog* openIn(const QWidget* window);
};

} // namespace tavrin::palette
