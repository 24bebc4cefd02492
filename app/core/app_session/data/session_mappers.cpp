/*
 * Converts tenants between the flat stored row, whose nested parts are JSON text, and the entity
 * with typed members. Plain columns are copied both ways; permissions, departments, user fields,
 * solutions, function type and location go through JSON. Writer and reader share key names, so a
 * key must change in both. Reading is tolerant at the column level: a column that fails to decode
 * leaves its default and the rest of the tenant still loads. A location is stricter, since one
 * field of the wrong kind rejects all of it.
 */
#include "core/app_session/data/session_mappers.h"

#include <QJsonDocument>

namespace tavrin::session {

namespace {

QString compact(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
QString compact(const QJsonArray& a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); }

// Unset, empty and malformed text all give nullopt, so callers need only check whether the
// document is the object or array they expect.
std::optional<QJsonDocument> parse(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return doc;
}

// An unset value is written as an explicit null, not left out. The reader treats null and a
// missing key alike.
template <class T>
void put(QJsonObject& o, const char* key, const std::optional<T>& v)
{
    o.insert(QLatin1String(key), v ? QJsonValue(*v) : QJsonValue());
}

} // namespace

LocationEntity withBinding(LocationEntity location, const std::optional<QString>& email, std::optional<qint64> locationUserId)
{
    // Given a location with email "a" and user 7, passing nullopt for both keeps "a" but drops the
    // 7.
    if (email)
        location.email = email;
    location.locationUserId = locationUserId;
    return location;
}

// Email and locationUserId are not written, so a location read back from this JSON has neither,
// even if the original did.
QJsonObject locationToRowJson(const LocationEntity& l)
{
    QJsonObject o{{"id", l.id}, {"nameAr", l.nameAr}, {"nameEn", l.nameEn}, {"isActive", l.isActive}, {"code", l.code}};
    put(o, "storeCode", l.storeCode);
    put(o, "telephone", l.telephone);
    put(o, "cityId", l.cityId);
    put(o, "latitude", l.latitude);
    put(o, "longitude", l.longitude);
    put(o, "districtId", l.districtId);
    put(o, "streetId", l.streetId);
    put(o, "type", l.type);
    put(o, "addressText", l.addressText);
    return o;
}

std::optional<LocationEntity> locationFromRowJson(const QString& text)
{
    const auto doc = parse(text);
    if (!doc || !doc->isObject())
        return std::nullopt;
    // The helpers below return false only for a value of the wrong kind or a missing required one.
    // An absent optional field returns true and leaves its output untouched.
    const QJsonObject o = doc->object();
    // Strict kinds: this is our own writing; any surprise means no location.
    auto str = [&](const char* k, bool required, std::optional<QString>* out) {
        const QJsonValue v = o.value(QLatin1String(k));
        if (v.isUndefined() || v.isNull())
            return !required;
        if (!v.isString())
            return false;
        *out = v.toString();
        return true;
    };
    // Accepts whole numbers only. For 12.5, toInteger returns its default of 0, the comparison
    // with 12.5 fails and the field is rejected; 12.0 passes as 12.
    auto integer = [&](const char* k, bool required, std::optional<qint64>* out) {
        const QJsonValue v = o.value(QLatin1String(k));
        if (v.isUndefined() || v.isNull())
            return !required;
        if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()))
            return false;
        *out = v.toInteger();
        return true;
    };
    auto real = [&](const char* k, std::optional<double>* out) {
        const QJsonValue v = o.value(QLatin1String(k));
        if (v.isUndefined() || v.isNull())
            return true;
        if (!v.isDouble())
            return false;
        *out = v.toDouble();
        return true;
    };
    LocationEntity l;
    std::optional<qint64> id;
    std::optional<QString> nameAr, nameEn, code;
    // The chain stops at the first failure and may leave l partly filled, which does no harm
    // because l is dropped when ok is false. code is optional here although the writer includes
    // it; if absent it becomes an empty string.
    bool ok = integer("id", true, &id) && str("nameAr", true, &nameAr) && str("nameEn", true, &nameEn)
        && str("storeCode", false, &l.storeCode) && str("telephone", false, &l.telephone) && str("type", false, &l.type)
        && str("addressText", false, &l.addressText) && integer("cityId", false, &l.cityId)
        && integer("districtId", false, &l.districtId) && integer("streetId", false, &l.streetId)
        && real("latitude", &l.latitude) && real("longitude", &l.longitude) && str("code", false, &code);
    // A missing or null flag counts as active, but a value of another kind, such as the number 1,
    // rejects the location.
    const QJsonValue active = o.value(QLatin1String("isActive"));
    if (!active.isUndefined() && !active.isNull()) {
        ok = ok && active.isBool();
        l.isActive = active.toBool();
    } else {
        l.isActive = true;
    }
    if (!ok)
        return std::nullopt;
    // ok guarantees that the three required values are set, so the dereferences must stay below
    // the check.
    l.id = *id;
    l.nameAr = *nameAr;
    l.nameEn = *nameEn;
    l.code = code.value_or(QString());
    return l;
}

// Copies the plain columns first, because the user JSON below may then override role and
// employeId.
TenantEntity tenantRowToEntity(const TenantRow& row)
{
    TenantEntity t;
    t.id = row.tenantId;
    t.domain = row.domain;
    t.companyNameAr = row.companyNameAr;
    t.companyNameEn = row.companyNameEn;
    t.companyDomain = row.companyDomain;
    t.companyTelephone = row.companyTelephone;
    t.primaryColor = row.primaryColor;
    t.secondaryColor = row.secondaryColor;
    t.gradientStartColor = row.gradientStartColor;
    t.gradientEndColor = row.gradientEndColor;
    t.logoArPath = row.logoArPath;
    t.logoEnPath = row.logoEnPath;
    t.logoSquarePath = row.logoSquarePath;
    t.vatNumber = row.vatNumber;
    t.commercialRegistration = row.commercialRegistration;
    t.role = row.role;
    t.employeId = row.employeId;

    // Per-tenant user fields win over the row's own columns when present.
    if (const auto doc = parse(row.userJson); doc && doc->isObject()) {
        const QJsonObject u = doc->object();
        const QJsonValue id = u.value(QLatin1String("user_id"));
        const QJsonValue emp = u.value(QLatin1String("employee_id_number"));
        const QJsonValue role = u.value(QLatin1String("role"));
        // The three fields are accepted or refused together. If role is a number, a valid
        // employee_id_number beside it is ignored too, and the row's own columns stand.
        const bool kindsOk = (id.isUndefined() || id.isNull() || id.isDouble()) && (emp.isUndefined() || emp.isNull() || emp.isString())
            && (role.isUndefined() || role.isNull() || role.isString());
        if (kindsOk) {
            // The row has no separate user id column copied above, so a missing or null user_id
            // becomes 0.
            t.userId = id.isDouble() ? id.toInteger() : 0;
            if (emp.isString())
                t.employeId = emp.toString();
            if (role.isString())
                t.role = role.toString();
        }
    }

    if (const auto doc = parse(row.permissionJson); doc && doc->isArray())
        for (const auto& v : doc->array())
            if (v.isString())
                t.permissions << v.toString();

    if (const auto doc = parse(row.departmentsJson); doc && doc->isArray()) {
        // Departments are collected aside and moved in only if every object is well formed, so the
        // entity never holds half a list. Items that are not objects are skipped without failing
        // the rest.
        std::vector<DepartmentEntity> deps;
        bool ok = true;
        for (const auto& v : doc->array()) {
            if (!v.isObject())
                continue;
            const QJsonObject d = v.toObject();
            const QJsonValue id = d.value(QLatin1String("id"));
            const QJsonValue name = d.value(QLatin1String("name"));
            const QJsonValue leader = d.value(QLatin1String("is_leader"));
            // id and name are mandatory; is_leader may be missing or null and then reads as false.
            if (!id.isDouble() || !name.isString() || !(leader.isUndefined() || leader.isNull() || leader.isBool())) {
                ok = false;
                break;
            }
            deps.push_back({id.toInteger(), name.toString(), leader.toBool(false)});
        }
        if (ok)
            t.departments = std::move(deps);
    }

    if (const auto doc = parse(row.solutionsJson); doc && doc->isArray()) {
        // Same all-or-nothing rule as for departments: [valid, 5, valid] gives two solutions,
        // while one malformed object gives none.
        std::vector<TenantSolution> sols;
        bool ok = true;
        for (const auto& v : doc->array()) {
            if (!v.isObject())
                continue;
            auto s = TenantSolution::fromJson(v);
            if (!s) {
                ok = false;
                break;
            }
            sols.push_back(*s);
        }
        if (ok)
            t.solutions = std::move(sols);
    }

    if (const auto doc = parse(row.functionTypeJson); doc && doc->isObject())
        t.functionType = FunctionTypeOption::fromJson(doc->object());

    // Text that is present but does not decode ends up the same as no location.
    if (row.locationJson)
        t.location = locationFromRowJson(*row.locationJson);
    return t;
}

// Writes the counterpart of what tenantRowToEntity reads. Empty lists are stored as the text "[]",
// while an absent location or function type leaves its column unset.
TenantRow tenantEntityToRow(const TenantEntity& t)
{
    TenantRow r;
    r.tenantId = t.id;
    r.domain = t.domain;
    r.companyNameAr = t.companyNameAr;
    r.companyNameEn = t.companyNameEn;
    r.companyDomain = t.companyDomain;
    r.companyTelephone = t.companyTelephone;
    r.primaryColor = t.primaryColor;
    r.secondaryColor = t.secondaryColor;
    r.gradientStartColor = t.gradientStartColor;
    r.gradientEndColor = t.gradientEndColor;
    r.role = t.role;
    r.employeId = t.employeId;
    r.logoArPath = t.logoArPath;
    r.logoEnPath = t.logoEnPath;
    r.logoSquarePath = t.logoSquarePath;
    r.vatNumber = t.vatNumber;
    r.commercialRegistration = t.commercialRegistration;
    r.permissionJson = compact(QJsonArray::fromStringList(t.permissions));
    QJsonArray deps;
    for (const auto& d : t.departments)
        deps.append(QJsonObject{{"id", d.id}, {"name", d.name}, {"is_leader", d.isLeader}});
    r.departmentsJson = compact(deps);
    // The user id is stored only in this JSON. Employee id and role are stored both here and in
    // their own columns; as the reader prefers the JSON, changing just the column of such a row
    // would have no visible effect.
    QJsonObject user{{"user_id", t.userId}};
    if (t.employeId)
        user.insert(QLatin1String("employee_id_number"), *t.employeId);
    if (t.role)
        user.insert(QLatin1String("role"), *t.role);
    r.userJson = compact(user);
    if (t.location)
        r.locationJson = compact(locationToRowJson(*t.location));
    QJsonArray sols;
    for (const auto& s : t.solutions)
        sols.append(s.toJson());
    r.solutionsJson = compact(sols);
    if (t.functionType)
        r.functionTypeJson = t.functionType->toJsonText();
    return r;
}

} // namespace tavrin::session
