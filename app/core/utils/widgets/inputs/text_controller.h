#pragma once

#include <QObject>
#include <QString>

namespace tavrin::ui {

// The text of a field, owned by the field's caller; fields listen to it and write edits back.
class TextController : public QObject {
    Q_OBJECT
public:
    explicit TextController(QString text = {}, QObject* parent = nullptr) : QObject(parent), m_text(std::move(text)) {}
    [[nodiscard]] const QString& text() const { return m_text; }
    void setText(const QString& t)
    {
        if (t == m_text)
            return;
        m_text = t;
        Q_EMIT changed(m_text);
    }
    void clear() { setText(QString()); }

Q_SIGNALS:
    void changed(const QString& text);

private:
    QString m_text;
};

} // namespace tavrin::ui
