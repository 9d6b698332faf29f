# Library files compiled on their own, outside the batches of the unity build
# (cmake/unity_batches.cmake). Most define a file-local name (a helper, a
# constant, a case table) that another file of their library defines too, or
# use a name such a file brings in; `scripts/unity-clashes <build> <library>
# src '<library>/**/*.cpp'` lists them. A new file that clashes with another in
# its batch goes here (or gets names of its own).
set(QUENDARIL_UNITY_EXCLUDED_SRC
  # Their own compile definitions (the build tree's paths).
  platform/util/paths.cpp
  platform/ado/odbc_backend.cpp
  platform/ado/sqlite_backend.cpp
  platform/suite/system_info.cpp
  platform/suite/ini_reader.cpp
  platform/suite/spreadsheet_editor.cpp
  platform/suite/util_general.cpp
  # Compiled into a fuzz target too, which links the rest of its library.
  platform/report/report_formula.cpp
  session/config_store.cpp
  session/kema_core.cpp
  session/replication.cpp
  session/session_config.cpp
  session/startup.cpp
  session/statement_builder.cpp
  session/statement_runner.cpp
  session/window_setup.cpp
  controls/pagedgrid/frm_campos.cpp
  lookup/frm_cons3/lib_frm_cons3_similares.cpp
  items/costconfirm/frm_confirmar_list.cpp
  items/pictures/ftp/ejecutar_ftp.cpp
  items/pictures/ftp/notification.cpp
  items/quickcreate/json/json_script.cpp
  items/quickcreate/json/json_value.cpp
  items/quickcreate/json/string_builder.cpp
  items/quickcreate/window/validation.cpp
  items/services/cost_propagation.cpp
  items/services/list_price.cpp
  items/services/scale_labels.cpp
  items/variants/frm_art_talles_grid.cpp
  items/variants/frm_art_talles_layout.cpp
  items/variants/frm_art_talles_parent.cpp
  items/variants/size_colour_lists.cpp
  items/variants/variant_save.cpp
  items/window/load.cpp
  items/window/price_policy.cpp
  items/window/record_load_shared.cpp
  items/window/retail/price_chain_logic.cpp
  items/window/retail/startup.cpp
  items/window/save_statements.cpp
  items/window/validation.cpp
)
