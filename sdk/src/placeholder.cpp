// filled in by the records
