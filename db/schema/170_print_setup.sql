-- Printer set-up of the voucher print, per voucher type and letter: a row per
-- station and user ("COMPUTER|user") and a default row with USUARIO NULL.
-- impresora holds the printer name, "|" and its port; CantCopias and
-- CantLineas are numbers kept as text; DestinoDefault is one of the print
-- destinations ("Pantalla", "Impresora", "E-M@ail", "Ninguno", "Selectivo",
-- "Controlador Fiscal:", or a text naming a "Comandera").
CREATE TABLE TA_CONFIG_IMP_CPTE (
    TC              varchar(4)    NOT NULL,
    LETRA           char(1)       NOT NULL,
    USUARIO         varchar(100)  NULL,
    impresora       varchar(255)  NULL,
    CantCopias      varchar(10)   NULL,
    CantLineas      varchar(10)   NULL,
    DestinoDefault  varchar(50)   NULL
)
GO
