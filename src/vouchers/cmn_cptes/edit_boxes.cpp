// The in-place edit box of a grid cell: the line field it edits, its lookup
// source and its length limit.
#include <QLineEdit>

#include <array>
#include <string_view>

#include "controls/codesearch/tag.h"
#include "platform/util/text.h"
#include "vouchers/cmn_cptes.h"

namespace vouchers {

namespace cajas_edicion {

using platform::text::IEquals;

// Sets up the one edit box that moves over a grid's cells. Each table ties a column number to the
// field the box edits, its lookup tag and its length limit. TextPropiedades first resets the box,
// then picks a table by the box's object name and an entry by column, and applies that entry. A
// box name or column without an entry leaves the box in its reset state.
struct CampoDeColumna {
    int columna;
    const char* campo;
    const char* tag;
    int largo;  // 0: no limit
};

constexpr CampoDeColumna kCamposTareas[] = {
    {0, "IdTarea", "v_ta_tareas", 4},  {1, "Descripcion", "", 0}, {2, "HorasEstimadas", "", 0},
    {3, "ValorHora", "", 0},           {4, "Total", "", 0},
};

// The numbers are the article grid's column indexes and have gaps: column 9, for one, has no
// entry, so the box gets no field there. A column moved in the grid layout has to move here too.
constexpr CampoDeColumna kCamposArticulos[] = {
    {0, "IdArticulo", "Quendaril", 35},
    {1, "Descripcion", "", 50},
    {2, "IdListaPrecioArticulo", "Tormiral", 4},
    {3, "Espesor", "", 0},
    {4, "Ancho", "", 0},
    {5, "IdUnidad", "V_TA_UNIDAD", 4},
    {6, "IdDepositoArt", "V_TA_DEPOSITO", 4},
    {7, "ImporteLista", "", 0},
    {8, "Cantidad", "", 0},
    {10, "Largo", "", 0},
    {11, "IdUnidadEquiv", "V_TA_UNIDAD", 4},
    {12, "CantidadEquiv", "", 0},
    {13, "ProcDtoArticuloRenglon", "", 0},
    {14, "PorcDtoArticulo", "", 0},
    {15, "Ud_Pr", "V_TA_UNIDAD", 4},
    {16, "Importe_Ud", "", 0},
    {17, "ArtImporte", "", 0},
    {18, "Total", "", 0},
    {21, "TotalFinal", "", 0},
    {36, "TasaIVA", "", 0},
    {43, "Impuestos", "", 0},
    {96, "ITC", "", 0},
    {122, "porcentaje_cantidad", "", 0},
};

constexpr CampoDeColumna kCamposOtrosConceptos[] = {
    {0, "OCDescripcion", "MA_CUENTAS/SOLOIMPUTABLES", 200},
    {1, "OCImporteSinIva", "", 0},
    {2, "OCImporte", "", 0},
};

// Taking the array by reference lets N follow the table, so a new entry needs no count. The
// pointer refers to a constant table and stays valid.
template <size_t N>
const CampoDeColumna* Busca(const CampoDeColumna (&tabla)[N], int columna) {
    for (const auto& f : tabla)
        if (f.columna == columna) return &f;
    return nullptr;
}

const CampoDeColumna* CampoDe(std::string_view caja, int columna) {
    if (IEquals(caja, "TxtEdit")) return Busca(kCamposTareas, columna);
    // Four boxes share the article table, so a change to it reaches all of them.
    for (const char* n : {"TxtEdit2", "TXTAUX1", "TXTAUX2", "TXTAUX3"})
        if (IEquals(caja, n)) return Busca(kCamposArticulos, columna);
    if (IEquals(caja, "TxtEdit3")) return Busca(kCamposOtrosConceptos, columna);
    return nullptr;
}

// QLineEdit's own "no limit".
constexpr int kSinLimite = 32767;

}  // namespace cajas_edicion

void ClsCmnCptes::TextPropiedades(QLineEdit& caja, int32_t columna) const {
    using namespace cajas_edicion;
    // The reset comes before the search because the box may still carry the field, tag and limit
    // of the cell it edited before.
    caja.setProperty("DataField", QString());
    caja.setMaxLength(kSinLimite);
    controls::codesearch::PonTag(caja, "");
    const CampoDeColumna* f = CampoDe(platform::text::Trim(caja.objectName().toStdString()), columna);
    if (!f) return;
    caja.setProperty("DataField", QString::fromUtf8(f->campo));
    controls::codesearch::PonTag(caja, f->tag);
    // In the article table column 1 gives a limit of 50, while column 8 has 0 and gets 32767.
    // QLineEdit cuts text already in the box when the new limit is shorter.
    caja.setMaxLength(f->largo == 0 ? kSinLimite : f->largo);
}

}  // namespace vouchers
