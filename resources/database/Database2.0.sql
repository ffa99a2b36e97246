-- The empty assessment database that the program folder ships: five tables whose columns mirror
-- the record classes of Morvel one for one. Keys are numbered by the database, dates are texts
-- "YYYY-MM-DD HH:MM:SS", and the medical record's answer sheet, scale set and diagnosis texts are
-- byte strings.

CREATE TABLE table_career (
  CareerName TEXT,
  ID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE table_department (
  DeptName TEXT,
  ID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE table_doctor (
  DoctorName TEXT,
  ID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE table_patient (
  BirthDay TEXT,
  Career TEXT,
  ContactInfo TEXT,
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  PatientName TEXT,
  PatientNumber TEXT,
  RegDate TEXT,
  Remark TEXT,
  sex INTEGER
);

CREATE TABLE table_medicalrecord (
  AnswerSheet BLOB,
  AssessmentResult TEXT,
  Brevlons BLOB,
  AssessmentTarget TEXT,
  AssessmentTime TEXT,
  Department TEXT,
  Diagnosis TEXT,
  DiagnosisInfo BLOB,
  Doctor TEXT,
  DoctorAdvice TEXT,
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Log TEXT,
  PatientNumber TEXT,
  RecordName TEXT,
  Remark TEXT,
  Room TEXT
);

CREATE UNIQUE INDEX patient_number ON table_patient (PatientNumber);
CREATE UNIQUE INDEX medicalrecord_key ON table_medicalrecord (PatientNumber, RecordName);
