// BvDbGrid's "Excel" button: the current result, every page of it, to a workbook.
#include "controls/pagedgrid/bar_rules.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "controls/pagedgrid/excel_export.h"
#include "database/db_dll.h"
#include "platform/util/text.h"

namespace controls::pagedgrid {

void BvDbGrid::ExportarAExcel() {
    using platform::text::IEquals;
    const std::string& programa = database::NombreEjecutable();
    // The rows in the order the grid shows them.
    const std::string sentencia = SentenciaEnOrden(sqlCompleto_, orderBy_);
    if (IEquals(programa, "Ombrisel") || IEquals(programa, "Travenu"))
        ExportarExcelPorRsOSCX(sentencia, true, {}, {}, {}, PicMsg, 0, {});
    else
        ExportarExcelPorRS(sentencia, true, {}, {}, {}, nullptr, 0, {});
}

}  // namespace controls::pagedgrid
