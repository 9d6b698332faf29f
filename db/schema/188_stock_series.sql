-- Stock by lot also keeps the serial number and the warehouse position of each balance.
ALTER TABLE STK_SERIES_Y_LOTES ADD
    NroSerie    varchar(25)  NULL,
    IdPosicion  varchar(15)  NULL
GO
