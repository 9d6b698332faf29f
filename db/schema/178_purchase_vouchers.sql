-- Purchase-side vouchers: one row per voucher with the supplier's account.
CREATE TABLE C_MV_CPTE (
    TC             varchar(4)    NOT NULL,
    IDCOMPROBANTE  varchar(13)   NOT NULL,
    CUENTA         varchar(15)   NOT NULL,
    FECHA          datetime      NULL,
    IMPORTE        money         NULL,
    CONSTRAINT PK_C_MV_CPTE PRIMARY KEY CLUSTERED (TC, IDCOMPROBANTE, CUENTA)
)
GO

-- Stock movements carry the voucher that made them and the lot moved.
ALTER TABLE Drelkamor ADD
    IdComprobante  varchar(13)   NULL,
    NroLote        varchar(50)   NULL
GO
