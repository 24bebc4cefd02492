# The point-of-sale engine: catalogue reads, cart and order tabs, money rules and tenders, the tax
# QR payload, reference numbers, keypad layouts and the receipt PDF. A logic library: no widgets (QtGui only
# to draw documents).
tavrin_add_area(feature_point_of_sale
  SOURCES
    features/point_of_sale/domain/entities/pos_entities.h features/point_of_sale/domain/entities/pos_entities.cpp
    features/point_of_sale/domain/entities/cart_entities.h features/point_of_sale/domain/entities/cart_entities.cpp
    features/point_of_sale/domain/entities/receipt_data.h
    features/point_of_sale/domain/entities/x_report_data.h
    features/point_of_sale/domain/entities/printing_vocabulary.h features/point_of_sale/domain/entities/printing_vocabulary.cpp
    features/point_of_sale/domain/entities/keypad_key.h features/point_of_sale/domain/entities/keypad_key.cpp
    features/point_of_sale/domain/services/money_rules.h features/point_of_sale/domain/services/money_rules.cpp
    features/point_of_sale/domain/services/zatca_tlv_encoder.h features/point_of_sale/domain/services/zatca_tlv_encoder.cpp
    features/point_of_sale/domain/services/reference_number_generator.h features/point_of_sale/domain/services/reference_number_generator.cpp
    features/point_of_sale/domain/services/receipt_data_builder.h features/point_of_sale/domain/services/receipt_data_builder.cpp
    features/point_of_sale/domain/repositories/pos_catalog_repository.h
    features/point_of_sale/data/mappers/pos_mappers.h features/point_of_sale/data/mappers/pos_mappers.cpp
    features/point_of_sale/data/datasources/pos_local_data_source.h features/point_of_sale/data/datasources/pos_local_data_source.cpp
    features/point_of_sale/data/repositories/pos_catalog_repository_impl.h
    features/point_of_sale/data/x_report_data_builder.h features/point_of_sale/data/x_report_data_builder.cpp
    features/point_of_sale/data/printing/printer_config_datasource.h features/point_of_sale/data/printing/printer_config_datasource.cpp
    features/point_of_sale/data/scanner/scanner_input.h features/point_of_sale/data/scanner/scanner_input.cpp
    features/point_of_sale/data/pdf/pdf_fonts.h features/point_of_sale/data/pdf/pdf_fonts.cpp
    features/point_of_sale/data/pdf/receipt_pdf_service.h features/point_of_sale/data/pdf/receipt_pdf_service.cpp
    features/point_of_sale/data/pdf/x_report_pdf_service.h features/point_of_sale/data/pdf/x_report_pdf_service.cpp
    features/point_of_sale/application/watch_catalog_use_case.h
    features/point_of_sale/pos_registrations.h features/point_of_sale/pos_registrations.cpp
    features/point_of_sale/view/state/pos_text_form.h
    features/point_of_sale/view/state/pos_orders_state.h features/point_of_sale/view/state/pos_orders_state.cpp
    features/point_of_sale/view/state/pos_orders_event.h features/point_of_sale/view/state/pos_orders_event.cpp
    features/point_of_sale/view/state/pos_orders_bloc.h features/point_of_sale/view/state/pos_orders_bloc.cpp
  DEPS
    core_base core_constant core_database Qt6::Core Qt6::Gui QCoro6::Core ZXing::ZXing)
