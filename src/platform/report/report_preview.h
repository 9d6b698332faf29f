// The preview window of the report engine: the pages of a report as pictures,
// one under the other, with a button to close it. Shown through the operator
// seam under the name "frmVistaPrevia".
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QImage;

namespace platform::report {

class VistaPrevia : public QDialog {
    Q_OBJECT
public:
    VistaPrevia(const std::vector<QImage>& paginas, const std::string& titulo, const std::string& archivo,
                QWidget* parent = nullptr);
    int CantidadPaginas() const { return paginas_; }
    // The PDF file the report was written to.
    const std::string& Archivo() const { return archivo_; }

private:
    void AjustaAPantalla();
    int paginas_ = 0;
    std::string archivo_;
};

}  // namespace platform::report
