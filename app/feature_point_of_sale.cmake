# The point-of-sale engine: cart and order tabs, money rules and tenders, the tax QR payload and
# reference numbers. A logic library: no widgets.
tavrin_add_area(feature_point_of_sale
  SOURCES
    features/point_of_sale/domain/entities/pos_entities.h
    features/point_of_sale/domain/entities/cart_entities.h features/point_of_sale/domain/entities/cart_entities.cpp
    features/point_of_sale/domain/entities/receipt_data.h
    features/point_of_sale/domain/entities/keypad_key.h features/point_of_sale/domain/entities/keypad_key.cpp
    features/point_of_sale/domain/services/money_rules.h features/point_of_sale/domain/services/money_rules.cpp
    features/point_of_sale/domain/services/zatca_tlv_encoder.h features/point_of_sale/domain/services/zatca_tlv_encoder.cpp
    features/point_of_sale/domain/services/reference_number_generator.h features/point_of_sale/domain/services/reference_number_generator.cpp
    features/point_of_sale/view/state/pos_text_form.h
    features/point_of_sale/view/state/pos_orders_state.h features/point_of_sale/view/state/pos_orders_state.cpp
    features/point_of_sale/view/state/pos_orders_event.h features/point_of_sale/view/state/pos_orders_event.cpp
    features/point_of_sale/view/state/pos_orders_bloc.h features/point_of_sale/view/state/pos_orders_bloc.cpp
  DEPS
    core_base core_constant core_database Qt6::Core QCoro6::Core)
