#pragma once

#include "features/point_of_sale/domain/services/receipt_data_builder.h"

#include <functional>
#include <optional>

namespace tavrin::pos {

// What the till reads of the app session at the moment of a sale or a report: the active
// tenant, the bound location, the signed-in user and the device. Absent parts stay absent.
struct PosSessionContext {
    std::optional<QString> companyNameAr;
    std::optional<QString> companyNameEn;
    std::optional<QString> vatNumber;
    std::optional<QString> commercialRegistration;
    std::optional<QString> logoSquarePath;
    std::optional<QString> locationAddress;
    std::optional<QString> locationTelephone;
    std::optional<QString> locationStoreCode;
    std::optional<QString> locationCode;
    std::optional<QString> locationNameEn;
    std::optional<QString> userName;
    std::optional<QString> deviceName;
    std::optional<QString> deviceId;   // the backend's id of this computer's registration
    std::optional<QString> deviceUuid; // this installation's own id, kept across bindings

    [[nodiscard]] ReceiptSeller receiptSeller() const
    {
        return ReceiptSeller{companyNameAr.value_or(QString()), companyNameEn.value_or(QString()), vatNumber,
                             commercialRegistration, locationAddress, locationTelephone, locationStoreCode, userName};
    }
    // The tax QR's seller: the Arabic company name, else the English one, else empty.
    [[nodiscard]] QString qrSellerName() const
    {
        if (companyNameAr)
            return *companyNameAr;
        return companyNameEn.value_or(QString());
    }
};

using PosSessionContextSource = std::function<PosSessionContext()>;

} // namespace tavrin::pos
