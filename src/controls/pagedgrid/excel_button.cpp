// BvDbGrid's "Excel" button: the current result, every page of it, to a workbook.
#include "controls/pagedgrid/bv_db_grid.h"
#include "controls/pagedgrid/excel_export.h"
#include "database/db_dll.h"
#include "platform/util/text.h"

namespace controls::pagedgrid {

void BvDbGrid::ExportarAExcel() {
    using platform::text::IEquals;
    const std::string& programa = database::NombreEjecutable();
    if (IEquals(programa, "Ombrisel") || IEquals(programa, "Travenu"))
        ExportarExcelPorRsOSCX(sqlCompleto_, true, {}, {}, {}, PicMsg, 0, {});
    else
        ExportarExcelPorRS(sqlCompleto_, true, {}, {}, {}, nullptr, 0, {});
}

}  // namespace controls::pagedgrid
