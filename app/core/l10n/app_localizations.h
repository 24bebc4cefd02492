/*
 * Gives screens their fixed texts through one base class whose language is decided by the object
 * behind it. A derived class does nothing but hand a language code and a filled Texts table to the
 * protected constructor; the accessors are not virtual and simply read that table. Plain texts
 * come back as references into the object, while texts with an argument are assembled on each call
 * and returned by value.
 */
#pragma once

#include <QString>

namespace tavrin {

// The fixed texts of the screens, one implementation per language. Keys keep the table's
// snake_case names so a screen's text is found by the same name in both languages.
class AppLocalizations {
public:
    // One language's complete wording. The order of the fields matters: the tables are filled with
    // designated initializers, which must follow it, so moving a field here means moving it in
    // both tables. A new field also needs an accessor below, as the table itself is private.
    struct Texts {
        // Both tables start this text with a space, which the accessor passes on untrimmed.
        QString title;
        QString id;
        QString add;
        QString allow_difference;
        QString pos_pay;
        QString pos_cash;
        QString pos_credit_card;
        QString pos_total;
        QString pos_remaining;
        QString pos_change;
        QString pos_order;
        QString pos_validate;
        QString pos_payment_breakdown;
        QString pos_payment_complete;
        QString pos_coming_soon;
        QString pos_close_session;
        QString pos_reload_data;
        QString cs_daily_sales;
        QString cs_cash_count;
        QString cs_card_count;
        QString cs_cash_in_out;
        QString cs_counted;
        QString cs_difference;
        QString cs_all_match;
        QString cs_all_synced;
        QString cs_closing_note;
        // The two hint texts are separate from the note text above, so each can be reworded
        // without changing the other.
        QString cs_closing_note_hint;
        QString cs_diff_reason_hint;
        QString reload_overlay_title;
        QString reload_overlay_subtitle;
        QString reload_overlay_subtitle_done;
        QString reload_overlay_subtitle_failed;
        QString reload_overlay_status_waiting;
        QString reload_overlay_status_loading;
        QString reload_overlay_status_done;
        QString reload_overlay_status_all_ready;
        QString reload_overlay_status_cancelled;
        QString reload_overlay_retry;
        QString reload_overlay_cancel;
        // Parts of the texts built from arguments: prefix + argument + suffix.
        QString cs_has_difference_prefix;
        // These two surround the count and carry the spaces next to it: "Syncing " + "3" + "
        // orders...". The difference text above has a prefix only, so its argument always comes
        // last.
        QString cs_syncing_orders_prefix;
        QString cs_syncing_orders_suffix;
        // Both halves are needed even where one is short: the Arabic suffix is just an ellipsis,
        // while the English one also holds a word.
        QString reload_overlay_status_loading_dataset_prefix;
        QString reload_overlay_status_loading_dataset_suffix;
    };

    // Virtual so that an object of a language class can be deleted through a pointer to this base.
    virtual ~AppLocalizations() = default;

    // Canonical name of the language: "en" or "ar".
    [[nodiscard]] const QString& localeName() const { return m_localeName; }

    // This and the following plain accessors return references into m_t. They stay valid only as
    // long as the object does, so code that may outlive it, for example after a change of
    // language, must keep a copy of the string.
    [[nodiscard]] const QString& title() const { return m_t.title; }
    [[nodiscard]] const QString& id() const { return m_t.id; }
    [[nodiscard]] const QString& add() const { return m_t.add; }
    [[nodiscard]] const QString& allow_difference() const { return m_t.allow_difference; }
    [[nodiscard]] const QString& pos_pay() const { return m_t.pos_pay; }
    [[nodiscard]] const QString& pos_cash() const { return m_t.pos_cash; }
    [[nodiscard]] const QString& pos_credit_card() const { return m_t.pos_credit_card; }
    [[nodiscard]] const QString& pos_total() const { return m_t.pos_total; }
    [[nodiscard]] const QString& pos_remaining() const { return m_t.pos_remaining; }
    [[nodiscard]] const QString& pos_change() const { return m_t.pos_change; }
    [[nodiscard]] const QString& pos_order() const { return m_t.pos_order; }
    [[nodiscard]] const QString& pos_validate() const { return m_t.pos_validate; }
    [[nodiscard]] const QString& pos_payment_breakdown() const { return m_t.pos_payment_breakdown; }
    [[nodiscard]] const QString& pos_payment_complete() const { return m_t.pos_payment_complete; }
    [[nodiscard]] const QString& pos_coming_soon() const { return m_t.pos_coming_soon; }
    [[nodiscard]] const QString& pos_close_session() const { return m_t.pos_close_session; }
    [[nodiscard]] const QString& pos_reload_data() const { return m_t.pos_reload_data; }
    [[nodiscard]] const QString& cs_daily_sales() const { return m_t.cs_daily_sales; }
    [[nodiscard]] const QString& cs_cash_count() const { return m_t.cs_cash_count; }
    [[nodiscard]] const QString& cs_card_count() const { return m_t.cs_card_count; }
    [[nodiscard]] const QString& cs_cash_in_out() const { return m_t.cs_cash_in_out; }
    [[nodiscard]] const QString& cs_counted() const { return m_t.cs_counted; }
    [[nodiscard]] const QString& cs_difference() const { return m_t.cs_difference; }
    [[nodiscard]] const QString& cs_all_match() const { return m_t.cs_all_match; }
    [[nodiscard]] const QString& cs_all_synced() const { return m_t.cs_all_synced; }
    [[nodiscard]] const QString& cs_closing_note() const { return m_t.cs_closing_note; }
    [[nodiscard]] const QString& cs_closing_note_hint() const { return m_t.cs_closing_note_hint; }
    [[nodiscard]] const QString& cs_diff_reason_hint() const { return m_t.cs_diff_reason_hint; }
    [[nodiscard]] const QString& reload_overlay_title() const { return m_t.reload_overlay_title; }
    [[nodiscard]] const QString& reload_overlay_subtitle() const { return m_t.reload_overlay_subtitle; }
    [[nodiscard]] const QString& reload_overlay_subtitle_done() const { return m_t.reload_overlay_subtitle_done; }
    [[nodiscard]] const QString& reload_overlay_subtitle_failed() const { return m_t.reload_overlay_subtitle_failed; }
    [[nodiscard]] const QString& reload_overlay_status_waiting() const { return m_t.reload_overlay_status_waiting; }
    [[nodiscard]] const QString& reload_overlay_status_loading() const { return m_t.reload_overlay_status_loading; }
    [[nodiscard]] const QString& reload_overlay_status_done() const { return m_t.reload_overlay_status_done; }
    [[nodiscard]] const QString& reload_overlay_status_all_ready() const { return m_t.reload_overlay_status_all_ready; }
    [[nodiscard]] const QString& reload_overlay_status_cancelled() const { return m_t.reload_overlay_status_cancelled; }
    [[nodiscard]] const QString& reload_overlay_retry() const { return m_t.reload_overlay_retry; }
    [[nodiscard]] const QString& reload_overlay_cancel() const { return m_t.reload_overlay_cancel; }

    // The texts from here on depend on an argument, so they are returned by value and stay valid
    // independently of this object. The amount must arrive already formatted.
    [[nodiscard]] QString cs_has_difference(const QString& amount) const;
    // Takes the number itself, not a formatted string, and prints it in plain digits for both
    // languages.
    [[nodiscard]] QString cs_syncing_orders(qint64 count) const;
    // The dataset name must already be in the language of this object.
    [[nodiscard]] QString reload_overlay_status_loading_dataset(const QString& datasetName) const;
    // Returns its argument as it is; it keeps the same call form as the other texts, so a
    // language-specific wording could be added without touching callers.
    [[nodiscard]] QString reload_overlay_elapsed(const QString& elapsed) const;

protected:
    // Protected, so only a derived class can supply the table. Both parameters are taken by value
    // and moved, which spares a second copy of the many strings.
    AppLocalizations(QString localeName, Texts texts) : m_localeName(std::move(localeName)), m_t(std::move(texts)) {}

private:
    // Set together with m_t and not linked to it by any check: the derived constructor must pass a
    // code that matches its table.
    QString m_localeName;
    // Filled once by the constructor; no method declared here modifies it, which is what lets the
    // accessors hand out references.
    Texts m_t;
};

// Final and without members of its own: the language lies entirely in the data passed to the base.
class AppLocalizationsEn final : public AppLocalizations {
public:
    AppLocalizationsEn();
};

// Mirrors the English class; a further language would need the same pair of a table and a small
// class.
class AppLocalizationsAr final : public AppLocalizations {
public:
    AppLocalizationsAr();
};

} // namespace tavrin
