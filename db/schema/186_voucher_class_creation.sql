-- Voucher types: whether a type brings stock in ('E') or takes it out ('S'),
-- the sign it counts with in the IVA book, and its side ('D' debit, 'H' credit).
ALTER TABLE V_TA_Cpte ADD
    ES         varchar(1)  NULL,
    Signo      smallint    NULL,
    DebeHaber  varchar(1)  NULL
GO

-- Stock movements: the voucher a movement was made from (a production
-- order's consumption names the order).
ALTER TABLE Drelkamor ADD
    TC_ORIGEN             varchar(4)   NULL,
    IDCOMPROBANTE_ORIGEN  varchar(13)  NULL
GO

-- Printer set-up rows in the order they were entered: the line count of a
-- form is read from the first one.
ALTER TABLE TA_CONFIG_IMP_CPTE ADD
    ID  int  IDENTITY(1,1) NOT NULL
GO
