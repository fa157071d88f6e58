/*
 * Starts the program, waits in a local event loop until it ends, fails or 30 seconds pass, and
 * returns how it ended and what it wrote to standard error. The event loop lets the poll timer
 * call the caller's function meanwhile; it needs an application object to exist.
 */
#pragma once
// The built program run as a separate process under the offscreen platform,
// with its settings, data and state folders below `folder`, never the user's.
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <string>

struct TProgramRun {
    // False after a crash or a time-out; ExitCode has a meaning only when this is true.
    bool Finished = false;
    int ExitCode = -1;
    std::string Errors;
};

// `whileRunning` is called every 50 ms until the program ends; it may signal it.
inline TProgramRun RunSolvanta(const QStringList& arguments, const std::string& folder,
                               const std::function<void(QProcess&)>& whileRunning = {}) {
    QProcess program;
    program.setProgram(SOLVANTA_BINARY_DIR "/bin/solvanta");
    program.setArguments(arguments);
    program.setWorkingDirectory(QString::fromStdString(folder));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", qEnvironmentVariable("XDG_RUNTIME_DIR"));
    const QString base = QString::fromStdString(folder);
    environment.insert("XDG_CONFIG_HOME", base + "/.config");
    environment.insert("XDG_DATA_HOME", base + "/.local/share");
    environment.insert("XDG_STATE_HOME", base + "/.local/state");
    program.setProcessEnvironment(environment);

    QEventLoop loop;
    QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that fails to start emits no finished signal, so without this the loop would run
    // until the time-out.
    QObject::connect(&program, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    QTimer poll;
    if (whileRunning) {
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (program.state() == QProcess::Running) whileRunning(program);
        });
        poll.start(50);
    }
    program.start();
    loop.exec();
    poll.stop();
    TProgramRun result;
    // The result is taken before the kill below, so it shows the state in which the wait ended.
    result.Finished = program.state() == QProcess::NotRunning && program.exitStatus() == QProcess::NormalExit;
    result.ExitCode = program.exitCode();
    result.Errors = program.readAllStandardError().toStdString();
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        // Waits for the killed process to go, so that it no longer uses the folder when the caller
        // removes it.
        program.waitForFinished();
    }
    return result;
}
