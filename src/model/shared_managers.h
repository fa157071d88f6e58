#pragma once
// The managers every document shares. The program and the converter create them in
// one order at start-up, so that registered-font indexes, and with them every file
// written, do not depend on which document or command needed a manager first.
void CreateSharedManagers();
