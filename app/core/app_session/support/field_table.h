#pragma once

#include "core/app_session/support/json_reader.h"
#include "core/app_session/support/value_text.h"

#include <tuple>
#include <vector>

namespace tavrin::session::fields {

// One field of an entity, declared once: its member, its key in the entity's own JSON (also its
// name in the text form) and its key in the backend's answers (none: the backend does not send
// it, or sends it in another shape the wire model reads itself).
template <class E, class M>
struct Field {
    const char* key;
    const char* wire;
    M E::*member;
};

template <class E, class M>
constexpr Field<E, M> field(const char* key, const char* wire, M E::*member)
{
    return {key, wire, member};
}

enum class Keys { entity, wire };

inline void read(JsonReader& r, const char* k, QString& out) { out = r.text(k); }
inline void read(JsonReader& r, const char* k, std::optional<QString>& out) { out = r.optText(k); }
inline void read(JsonReader& r, const char* k, qint64& out) { out = r.integer(k); }
inline void read(JsonReader& r, const char* k, std::optional<qint64>& out) { out = r.optInteger(k); }
inline void read(JsonReader& r, const char* k, std::optional<double>& out) { out = r.optReal(k); }
inline void read(JsonReader& r, const char* k, bool& out) { out = r.boolean(k); }
inline void read(JsonReader& r, const char* k, QJsonObject& out) { out = r.obj(k); }
inline void read(JsonReader& r, const char* k, QStringList& out) { out = r.textList(k); }

// A nested entity, present only when the key is.
template <class N>
    requires requires(const QJsonValue& v, QString* e) { N::fromJson(v, e); }
void read(JsonReader& r, const char* k, std::optional<N>& out)
{
    if (!r.has(k))
        return;
    QString inner;
    out = N::fromJson(r.object().value(QLatin1String(k)), &inner);
    if (!out)
        r.failWith(inner);
}

// A list of nested entities; a missing list is empty, the first bad element fails the read.
template <class N>
void read(JsonReader& r, const char* k, std::vector<N>& out)
{
    const auto array = r.optArray(k);
    if (!array)
        return;
    std::vector<N> items;
    for (const auto& item : *array) {
        QString inner;
        auto v = N::fromJson(item, &inner);
        if (!v) {
            r.failWith(inner);
            return;
        }
        items.push_back(std::move(*v));
    }
    out = std::move(items);
}

template <class T>
void write(QJsonObject& o, const char* k, const T& v)
{
    o.insert(QLatin1String(k), v);
}
template <class T>
void write(QJsonObject& o, const char* k, const std::optional<T>& v)
{
    if constexpr (requires { v->toJson(); }) {
        if (v)
            o.insert(QLatin1String(k), v->toJson());
    } else {
        putOpt(o, k, v);
    }
}
inline void write(QJsonObject& o, const char* k, const QStringList& v)
{
    o.insert(QLatin1String(k), QJsonArray::fromStringList(v));
}
template <class N>
void write(QJsonObject& o, const char* k, const std::vector<N>& items)
{
    QJsonArray a;
    for (const auto& i : items)
        a.append(i.toJson());
    o.insert(QLatin1String(k), a);
}

template <class E>
void readAll(JsonReader& r, E& e, Keys keys)
{
    std::apply(
        [&](const auto&... f) {
            auto one = [&](const auto& field) {
                if (const char* k = keys == Keys::entity ? field.key : field.wire)
                    read(r, k, e.*(field.member));
            };
            (one(f), ...);
        },
        E::fields());
}

template <class E>
void writeAll(QJsonObject& o, const E& e, Keys keys)
{
    std::apply(
        [&](const auto&... f) {
            auto one = [&](const auto& field) {
                if (const char* k = keys == Keys::entity ? field.key : field.wire)
                    write(o, k, e.*(field.member));
            };
            (one(f), ...);
        },
        E::fields());
}

// The entity's own JSON: lenient reads, the first problem reported through `error`.
template <class E>
std::optional<E> fromJson(const QJsonValue& v, const QString& what, QString* error)
{
    JsonReader r(v, what);
    E e;
    readAll(r, e, Keys::entity);
    if (!r.report(error))
        return std::nullopt;
    return e;
}

template <class E>
QJsonObject toJson(const E& e)
{
    QJsonObject o;
    writeAll(o, e, Keys::entity);
    return o;
}

// The backend's shape: the fields that have a wire key. Throws DecodeError.
template <class E>
E fromWire(JsonReader& r)
{
    E e;
    readAll(r, e, Keys::wire);
    r.check();
    return e;
}

template <class E>
E fromWire(const QJsonValue& v, const QString& what)
{
    JsonReader r(v, what);
    return fromWire<E>(r);
}

template <class E>
QJsonObject toWire(const E& e)
{
    QJsonObject o;
    writeAll(o, e, Keys::wire);
    return o;
}

// "Name(key: value, ...)" over every field in declaration order.
template <class E>
QString textForm(const E& e, const QString& name)
{
    text::Form form(name);
    std::apply([&](const auto&... f) { (form.f(f.key, e.*(f.member)), ...); }, E::fields());
    return form.str();
}

} // namespace tavrin::session::fields
