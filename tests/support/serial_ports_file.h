#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <string>

// The user's settings file naming the serial devices, written by hand the way the README tells
// a user to, in a configuration folder of its own while the object lives.
class SerialPortsFile {
public:
    SerialPortsFile()
        : hadHome_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")), previousHome_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
        QDir(home_.path()).mkpath("Pelk");
    }
    ~SerialPortsFile() {
        if (hadHome_)
            qputenv("XDG_CONFIG_HOME", previousHome_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    SerialPortsFile(const SerialPortsFile&) = delete;
    SerialPortsFile& operator=(const SerialPortsFile&) = delete;

    // Replaces the file by a [SerialPorts] section with these lines, "COM1=/dev/ttyUSB0" and so on.
    void Write(const std::string& lines) const { WriteWhole("[SerialPorts]\n" + lines); }
    // Replaces the file by this text, section heads included.
    void WriteWhole(const std::string& text) const { std::ofstream(Path()) << text; }
    std::string Path() const { return home_.filePath("Pelk/CurveWorkshop.conf").toStdString(); }

private:
    QTemporaryDir home_;
    bool hadHome_;
    QByteArray previousHome_;
};
