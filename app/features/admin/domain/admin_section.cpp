/*
 * Gives the admin panel's categories and sections their order, grouping, wording and names. A list
 * builder walks the categories, picks each one's sections with categoryOf and asks here for the
 * texts in the chosen language. Nothing is stored: each function depends on its arguments alone. A
 * new enumerator needs an entry in the matching list, in the switches and in the matching names
 * table of toString, because none of these is derived from the enum.
 */
#include "features/admin/domain/admin_section.h"

namespace tavrin::admin {

namespace {
// Both literals are decoded as UTF-8, which the Arabic ones need; the flag decides which of the
// two becomes the result.
QString pick(bool arabic, const char* en, const char* ar) { return arabic ? QString::fromUtf8(ar) : QString::fromUtf8(en); }
} // namespace

QList<AdminCategory> allAdminCategories()
{
    return {AdminCategory::device, AdminCategory::tenant, AdminCategory::integrations, AdminCategory::system};
}

// Same order as the enum. A section left out here would get no row in the list, even if the
// switches below knew it.
QList<AdminSection> allAdminSections()
{
    return {AdminSection::locationBinding, AdminSection::deviceNaming,    AdminSection::usersAndPermissions,
            AdminSection::accounting,      AdminSection::generalSettings, AdminSection::systemCompany};
}

// The switch has no default, so a compiler that checks enum switches can warn about a forgotten
// section. Until it gets a case, such a section would fall through to system. No section maps to
// integrations.
AdminCategory categoryOf(AdminSection s)
{
    switch (s) {
    case AdminSection::locationBinding:
    case AdminSection::deviceNaming:
        return AdminCategory::device;
    case AdminSection::usersAndPermissions:
    case AdminSection::accounting:
        return AdminCategory::tenant;
    case AdminSection::generalSettings:
    case AdminSection::systemCompany:
        break;
    }
    return AdminCategory::system;
}

// Tests for the two working sections, so any section added later counts as soon until it is
// excluded here. The soon badge and the placeholder page both follow this answer.
bool isSoon(AdminSection s) { return s != AdminSection::locationBinding && s != AdminSection::deviceNaming; }

// The last enumerator breaks out to the final return, which gives every path a value. The same
// pattern serves the description and the category header.
QString sectionTitle(AdminSection s, bool ar)
{
    switch (s) {
    case AdminSection::locationBinding:
        return pick(ar, "Location binding", "ربط الموقع");
    case AdminSection::deviceNaming:
        return pick(ar, "Device naming", "تسمية الجهاز");
    case AdminSection::usersAndPermissions:
        return pick(ar, "Users & permissions", "المستخدمون والصلاحيات");
    case AdminSection::accounting:
        return pick(ar, "Accounting", "المحاسبة");
    case AdminSection::generalSettings:
        return pick(ar, "General settings", "الإعدادات العامة");
    case AdminSection::systemCompany:
        break;
    }
    return pick(ar, "System company", "بيانات المنظمة");
}

QString sectionDescription(AdminSection s, bool ar)
{
    switch (s) {
    case AdminSection::locationBinding:
        return pick(ar, "Change the bound location for this device", "تغيير الموقع المرتبط بهذا الجهاز");
    case AdminSection::deviceNaming:
        return pick(ar, "Rename or re-register this device", "إعادة تسمية أو تسجيل هذا الجهاز");
    case AdminSection::usersAndPermissions:
        return pick(ar, "Manage tenant users and roles", "إدارة مستخدمي المنظمة والأدوار");
    case AdminSection::accounting:
        return pick(ar, "Chart of accounts, fiscal periods, ledgers", "دليل الحسابات، الفترات المالية، السجلات");
    case AdminSection::generalSettings:
        return pick(ar, "Theme, locale, density", "السمة، اللغة، الكثافة");
    case AdminSection::systemCompany:
        break;
    }
    return pick(ar, "Tenant metadata and company info", "بيانات وصفية ومعلومات المنظمة");
}

QString categoryHeader(AdminCategory c, bool ar)
{
    switch (c) {
    case AdminCategory::device:
        return pick(ar, "Device", "الجهاز");
    case AdminCategory::tenant:
        return pick(ar, "Tenant administration", "إدارة المنظمة");
    case AdminCategory::integrations:
        return pick(ar, "Integrations & comms", "التكاملات والاتصالات");
    case AdminCategory::system:
        break;
    }
    return pick(ar, "System", "النظام");
}

// The enum value is the index into names, so the table must keep the enum's order and length:
// accounting is 3 and gives "AdminSection.accounting".
QString toString(AdminSection s)
{
    static const char* names[] = {"locationBinding", "deviceNaming",    "usersAndPermissions",
                                  "accounting",      "generalSettings", "systemCompany"};
    return QStringLiteral("AdminSection.") + QString::fromLatin1(names[int(s)]);
}

// Indexed like the table above: integrations is 2 and gives "AdminCategory.integrations".
QString toString(AdminCategory c)
{
    static const char* names[] = {"device", "tenant", "integrations", "system"};
    return QStringLiteral("AdminCategory.") + QString::fromLatin1(names[int(c)]);
}

} // namespace tavrin::admin
