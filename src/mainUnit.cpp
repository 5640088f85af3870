#include "mainUnit.h"

#include "app/calculator.h"
#include "ui_mainUnit.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()) {
    Q_INIT_RESOURCE(assets); // the pictures live in a static library
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);

    FormCreate();
}

TForm1::~TForm1() {
    FormDestroy();
}

// Runs once, after every control exists and before the window is first shown.
void TForm1::FormCreate() {
    ui->P1->show();
    ui->P2->hide();
    ui->P3->hide();
}

void TForm1::FormDestroy() {
}

void TForm1::Button4Click() {
    ui->P1->show();
    ui->P2->hide();
    ui->P3->hide();
}

void TForm1::Button1Click() {
    ui->P1->hide();
    ui->P2->show();
    ui->P3->hide();
}

void TForm1::Button2Click() {
    ui->P1->hide();
    ui->P2->hide();
    ui->P3->show();
}

void TForm1::Button3Click() {
    startCalculator(this);
}

void TForm1::Button5Click() {
    close();
}
