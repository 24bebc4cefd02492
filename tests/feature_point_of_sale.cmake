tavrin_add_test(feature_point_of_sale_tests
  SOURCES
    features/point_of_sale/support/pdf_text.h features/point_of_sale/support/pdf_text.cpp
    ../assets/fonts/fonts.qrc
    features/point_of_sale/domain/money_rules_test.cpp
    features/point_of_sale/domain/keypad_key_test.cpp
    features/point_of_sale/domain/pos_entities_test.cpp
    features/point_of_sale/domain/zatca_tlv_encoder_test.cpp
    features/point_of_sale/domain/reference_number_generator_test.cpp
    features/point_of_sale/domain/receipt_data_builder_test.cpp
    features/point_of_sale/data/pos_local_data_source_test.cpp
    features/point_of_sale/data/receipt_pdf_service_test.cpp
    features/point_of_sale/data/x_report_data_builder_test.cpp
    features/point_of_sale/data/x_report_pdf_service_test.cpp
    features/point_of_sale/data/printer_config_datasource_test.cpp
    features/point_of_sale/data/scanner_input_test.cpp
    features/point_of_sale/view/state/pos_orders_bloc_test.cpp
    features/point_of_sale/view/state/pos_payment_test.cpp
  DEPS feature_point_of_sale)
target_include_directories(feature_point_of_sale_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/features/point_of_sale)
