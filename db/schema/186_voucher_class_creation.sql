-- Voucher types: whether a type brings stock in ('E') or takes it out ('S'),
-- the sign it counts with in the IVA book, and its side ('D' debit, 'H' credit).
ALTER TABLE V_TA_Cpte ADD
    ES         varchar(1)  NULL,
    Signo      smallint    NULL,
    DebeHaber  varchar(1)  NULL
GO

-- Stock movements as the stock posting writes them: one row per voucher,
-- pass, line and lot or series; the voucher a movement was made from (a
-- production order's consumption names the order); the trip a delivery note
-- travels on and whether transport has reviewed it.
ALTER TABLE Drelkamor ADD
    IdComplemento         int          NULL,
    Secuencia             float        NULL,
    IdCaja                char(4)      NULL,
    IDDEPOSITO_DESTINO    char(4)      NULL,
    IdPosicion            varchar(25)  NULL,
    Descripcion           varchar(255) NULL,
    ControladoPor         varchar(50)  NULL,
    IdOrigen              varchar(50)  NULL,
    NroSerie              varchar(50)  NULL,
    IdUnidad              char(4)      NULL,
    CantidadUD            float        NULL,
    IdUnidadBase          char(4)      NULL,
    CuentaProveedor       varchar(15)  NULL,
    IdMotivoStock         char(4)      NULL,
    PrecioVenta           money        NULL,
    Importe_S_Iva         money        NULL,
    Impuestos             money        NULL,
    DtoItem               money        NULL,
    TC_ORIGEN             varchar(4)   NULL,
    IDCOMPROBANTE_ORIGEN  varchar(13)  NULL,
    Id_Origen             money        NULL,
    IVARI                 money        NULL,
    IVARNI                money        NULL,
    IdTecnico             char(4)      NULL,
    EQUIV_UDBASE          float        NULL,
    IDINSERT              money        NULL,
    IDCOMPULSA            money        NULL,
    Oferta                money        NULL,
    IdVendedor            varchar(10)  NULL,
    Importe_Ud            money        NULL,
    Ud_Pr                 char(4)      NULL,
    UNEGOCIO              char(4)      NULL,
    ARTMONEDA             char(4)      NULL,
    ARTCOTIZACION         money        NULL,
    EnComodato            money        NULL,
    CANT_BL               float        NULL,
    CANT_KG               float        NULL,
    CANT_M3               float        NULL,
    IDVIAJE               varchar(10)  NULL,
    Revisado              bit          NULL DEFAULT (0)
GO

-- Printer set-up rows in the order they were entered: the line count of a
-- form is read from the first one.
ALTER TABLE TA_CONFIG_IMP_CPTE ADD
    ID  int  IDENTITY(1,1) NOT NULL
GO
