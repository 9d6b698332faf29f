# Test files compiled on their own, outside the batches of the unity build:
# each defines a file-local name (a case table's struct, a helper, a constant)
# that another file of its test program defines too, or uses a name such a file
# brings in. A new test file that clashes with another in its batch goes here
# (or gets names of its own); `scripts/unity-clashes <build> <program> tests
# '<folder>/**/*_test.cpp'` lists them.
set(QUENDARIL_UNITY_EXCLUDED
  database/replication_keys_test.cpp
  items/components/components_tab_test.cpp
  items/list_price_test.cpp
  items/offers_test.cpp
  items/pictures/ftp_client_test.cpp
  items/pictures/ftp_pieces_test.cpp
  items/pictures/picture_panel_test.cpp
  items/pictures/picture_viewer_test.cpp
  items/quickcreate/json_parser_test.cpp
  items/quickcreate/product_info_client_test.cpp
  items/quickcreate/quick_window_test.cpp
  items/rounding_test.cpp
  items/variants/propagation_test.cpp
  items/window/commands_test.cpp
  items/window/currency_rules_test.cpp
  items/window/field_checks_test.cpp
  items/window/field_map_test.cpp
  items/window/field_values_test.cpp
  items/window/formula_test.cpp
  items/window/free_code_test.cpp
  items/window/margins_test.cpp
  items/window/price_block_test.cpp
  items/window/price_history_draft_test.cpp
  items/window/price_list_view_test.cpp
  items/window/price_lists_tab_test.cpp
  items/window/price_policy_test.cpp
  items/window/price_roundtrip_test.cpp
  items/window/price_untouched_test.cpp
  items/window/price_window_test.cpp
  items/window/record_load_test.cpp
  items/window/retail/retail_record_load_test.cpp
  items/window/retail/sale_grid_logic_test.cpp
  items/window/retail/sale_grid_test.cpp
  items/window/save_statements_test.cpp
  items/window/save_test.cpp
  platform/ado/recordset_test.cpp
  platform/ado/sqlite_backend_test.cpp
  platform/ado/tsql_dialect_test.cpp
  platform/suite/ini_reader_test.cpp
  platform/suite/system_info_test.cpp
  platform/suite/util_general_test.cpp
  platform/ui/flex_grid_test.cpp
  platform/util/launch_keys_test.cpp
  session/statement_builder_test.cpp
  vouchers/numbering/stations_test.cpp
)

# The display tests' files outside the batches (none clash yet).
set(QUENDARIL_UNITY_EXCLUDED_DISPLAY)
