// BvDbGrid's own statement export: the module's exporter with field names in
// any case, the workstation's date in the title, progress in PicMsg and a
// cancel through CmdCancel.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "controls/pagedgrid/bv_db_grid.h"
#include "platform/ui/pending_events.h"
#include "platform/vb/error.h"
#include "session/value_helpers.h"
#include "platform/vb/resume.h"

namespace controls::pagedgrid {

namespace {

class ProgresoGrilla : public ProgresoExportacion {
public:
    ProgresoGrilla(BvDbGrid& g, QLabel* pic, std::string titulo, const bool& cancelar)
        : g_(g), pic_(pic), titulo_(std::move(titulo)), cancelar_(cancelar) {}

    void Inicio() override {
        g_.CmdCancel->show();
        g_.Pbar->hide();
        if (pic_) pic_->show();
    }
    bool Mostrar(long, long posicion, long total, bool antesDeCelda) override {
        const double porcentaje = total ? posicion * 100.0 / total : 0.0;
        g_.ProgressBar(pic_, porcentaje, 255,
                       titulo_ + " Leidos: " + std::to_string(posicion) + " DE " + std::to_string(total) +
                           " Avance: ");
        platform::ui::DejaCorrerEventos();
        if (!antesDeCelda || !cancelar_) return false;
        g_.ProgressBar(pic_, porcentaje, 255, titulo_ + " *** CANCELADO *** ");
        return true;
    }
    void Fin(bool cancelado) override {
        // A cancelled export keeps its cancel text in view.
        if (!cancelado && pic_) pic_->hide();
        g_.CmdCancel->hide();
    }

private:
    BvDbGrid& g_;
    QLabel* pic_;
    std::string titulo_;
    const bool& cancelar_;
};

}  // namespace

void BvDbGrid::ExportarExcelPorRsOSCX(const std::string& sql, bool Preview, const std::string& ElTitulo,
                                      const std::string& ElTitulo1, const std::string& ElNombre, QLabel* PicMsg,
                                      int /*cantHojas*/, const std::string& CamposTotaliza) {
    // A cancel left over from an earlier load does not stop this export.
    cancelarCarga_ = false;
    OpcionesExportacion opciones;
    opciones.ignorarMayusculas = true;
    opciones.fechaEstacion = true;
    ProgresoGrilla progreso(*this, PicMsg, ElTitulo, cancelarCarga_);
    ExportarConsulta(excel_, opciones, progreso, sql, Preview, ElTitulo, ElTitulo1, ElNombre, CamposTotaliza);
}

void BvDbGrid::ProgressBar(QLabel* picture, double Percent, long Color, const std::string& mensaje) {
    if (!picture) return;
    vb::ResumeNext([&] {
        std::string leyenda = mensaje;
        session::DibujaPorcentaje(*picture, ado::Value(Percent), Color, leyenda);
        // The frame is a picture: its text stays readable for assistive tools.
        picture->setAccessibleName(QString::fromStdString(mensaje));
    });
}

}  // namespace controls::pagedgrid
