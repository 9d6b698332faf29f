/*
 * Reads an article's draft row, compares it column by column with the window's fields and marks
 * those that differ. MarcasBorrador keeps each marked field's former look, so that Quita can give
 * it back. Marks add up from one call to the next until Quita runs, so it has to run before
 * another article is marked.
 */
#include "items/window/draft_marks.h"

#include <algorithm>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "platform/vb/resume.h"
#include "session/startup_routine.h"

namespace items::ventana {

void MarcasBorrador::Marca(QWidget* campo, const std::string& ayuda) {
    if (!campo) return;
    // A second mark must not store the red look as the field's own.
    const bool yaMarcado = std::any_of(previos_.begin(), previos_.end(), [&](const Previo& p) { return p.campo == campo; });
    if (!yaMarcado) previos_.push_back({campo, campo->palette(), campo->font(), campo->toolTip()});
    QPalette pal = campo->palette();
    pal.setColor(QPalette::Text, QColor(192, 0, 0));
    campo->setPalette(pal);
    QFont f = campo->font();
    f.setBold(true);
    campo->setFont(f);
    campo->setToolTip(QString::fromStdString(ayuda));
}

void MarcasBorrador::Quita() {
    for (const Previo& p : previos_) {
        // The QPointer turns null when its widget is destroyed.
        if (!p.campo) continue;
        p.campo->setPalette(p.paleta);
        p.campo->setFont(p.fuente);
        p.campo->setToolTip(p.ayuda);
    }
    previos_.clear();
}

void MarcaCambiosBorrador(const std::vector<QWidget*>& campos, const std::string& codigo, MarcasBorrador& marcas) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    vb::RunStepsResumeNext({
        [&] { db.AbrirRecordset(session::SentenciaBorrador(codigo), rs); },
        [&] {
            // This return ends only the step; the recordset is still closed below.
            if (rs.IsNothing() || rs.State() != ado::adStateOpen || rs.Eof()) return;
            for (const auto& columna : session::ColumnasBorrador()) {
                // Guarded per column, so a column that fails does not stop the rest.
                vb::ResumeNext([&] {
                    const int i = items::IndiceDeCampo(campos, columna);
                    if (i < 0) return;
                    QWidget* campo = campos[static_cast<size_t>(i)];
                    const auto marca =
                        session::MarcaBorrador(rs(columna).GetValue(), items::TextoControl(campo), columna);
                    if (marca) marcas.Marca(campo, *marca);
                });
            }
        },
        [&] { db.CierraRecordset(rs); },
    });
}

}  // namespace items::ventana
