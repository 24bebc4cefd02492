# The offline sync engine: the gateway client, the server records, the outbox push with id
# reconciliation, the change-feed pull, the catalogue bootstrap and the local-first writes.
tavrin_add_area(feature_sync
  SOURCES
    features/sync/domain/sync_types.h
    features/sync/data/sync_records.h features/sync/data/sync_records.cpp
    features/sync/data/sync_remote_data_source.h features/sync/data/sync_remote_data_source.cpp
    features/sync/data/payload_builder.h features/sync/data/payload_builder.cpp
    features/sync/data/id_reconciler.h features/sync/data/id_reconciler.cpp
    features/sync/data/pos_order_repository.h features/sync/data/pos_order_repository.cpp
    features/sync/application/push_engine.h features/sync/application/push_engine.cpp
    features/sync/application/pull_engine.h features/sync/application/pull_engine.cpp
    features/sync/application/bootstrap_engine.h features/sync/application/bootstrap_engine.cpp
    features/sync/application/sync_engine.h features/sync/application/sync_engine.cpp
    features/sync/application/pos_sync_session_gate.h features/sync/application/pos_sync_session_gate.cpp
    features/sync/sync_registrations.h features/sync/sync_registrations.cpp
  DEPS
    core_base core_foundation core_database core_networking Qt6::Core Qt6::Network QCoro6::Core)
# The injection container registers the area and starts its session gate.
target_link_libraries(app_setup PUBLIC feature_sync)
